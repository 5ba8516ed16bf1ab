--
-- PostgreSQL database dump
--

\restrict 06bObW8t3JOtJOM44letWs5ptMbfbTJMRYosB0rpx4ISugkSQzPtAc6vva8HA24

-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: customer; Type: TABLE; Schema: public; Owner: kdm
--

CREATE TABLE public.customer (
    id integer NOT NULL,
    name character varying(40) NOT NULL,
    email text,
    manager_id integer
);


ALTER TABLE public.customer OWNER TO kdm;

--
-- Name: customer_id_seq; Type: SEQUENCE; Schema: public; Owner: kdm
--

CREATE SEQUENCE public.customer_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.customer_id_seq OWNER TO kdm;

--
-- Name: customer_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: kdm
--

ALTER SEQUENCE public.customer_id_seq OWNED BY public.customer.id;


--
-- Name: order; Type: TABLE; Schema: public; Owner: kdm
--

CREATE TABLE public."order" (
    customer_id integer NOT NULL,
    order_no integer NOT NULL,
    placed timestamp with time zone,
    total numeric(12,2)
);


ALTER TABLE public."order" OWNER TO kdm;

--
-- Name: order_line; Type: TABLE; Schema: public; Owner: kdm
--

CREATE TABLE public.order_line (
    customer_id integer NOT NULL,
    order_no integer NOT NULL,
    line_no smallint NOT NULL,
    product character varying(30),
    qty integer
);


ALTER TABLE public.order_line OWNER TO kdm;

--
-- Name: customer id; Type: DEFAULT; Schema: public; Owner: kdm
--

ALTER TABLE ONLY public.customer ALTER COLUMN id SET DEFAULT nextval('public.customer_id_seq'::regclass);


--
-- Name: customer customer_pkey; Type: CONSTRAINT; Schema: public; Owner: kdm
--

ALTER TABLE ONLY public.customer
    ADD CONSTRAINT customer_pkey PRIMARY KEY (id);


--
-- Name: order_line order_line_pkey; Type: CONSTRAINT; Schema: public; Owner: kdm
--

ALTER TABLE ONLY public.order_line
    ADD CONSTRAINT order_line_pkey PRIMARY KEY (customer_id, order_no, line_no);


--
-- Name: order order_pkey; Type: CONSTRAINT; Schema: public; Owner: kdm
--

ALTER TABLE ONLY public."order"
    ADD CONSTRAINT order_pkey PRIMARY KEY (customer_id, order_no);


--
-- Name: customer_email; Type: INDEX; Schema: public; Owner: kdm
--

CREATE UNIQUE INDEX customer_email ON public.customer USING btree (email);


--
-- Name: order_placed; Type: INDEX; Schema: public; Owner: kdm
--

CREATE INDEX order_placed ON public."order" USING btree (placed DESC, total);


--
-- Name: customer customer_manager_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: kdm
--

ALTER TABLE ONLY public.customer
    ADD CONSTRAINT customer_manager_id_fkey FOREIGN KEY (manager_id) REFERENCES public.customer(id) ON DELETE SET NULL;


--
-- Name: order order_customer_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: kdm
--

ALTER TABLE ONLY public."order"
    ADD CONSTRAINT order_customer_id_fkey FOREIGN KEY (customer_id) REFERENCES public.customer(id) ON DELETE CASCADE;


--
-- Name: order_line order_line_customer_id_order_no_fkey; Type: FK CONSTRAINT; Schema: public; Owner: kdm
--

ALTER TABLE ONLY public.order_line
    ADD CONSTRAINT order_line_customer_id_order_no_fkey FOREIGN KEY (customer_id, order_no) REFERENCES public."order"(customer_id, order_no) ON DELETE CASCADE;


--
-- PostgreSQL database dump complete
--

\unrestrict 06bObW8t3JOtJOM44letWs5ptMbfbTJMRYosB0rpx4ISugkSQzPtAc6vva8HA24

